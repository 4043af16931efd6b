// Search and browse.
